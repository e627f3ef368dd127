# Refuses an include that runs up a layer:
#   cmake -DROOT=<folder the includes are rooted at> -DRULES=<rules file> -P CheckLayers.cmake
# The rules file sets LAYER_RULES (the rules' names) and for each rule LAYERS_<name>: folders
# of ROOT, lowest first. A file in one of a rule's folders may include a file of its own
# folder or of one below it; any other file under ROOT (in a folder above, or in none of the
# rule's folders) is refused. An include that names no file under ROOT (the standard
# library, a third party's, a generated file) is none of the rules' business.
# Prints one line per refused include and fails when there is any.

include("${RULES}")
get_filename_component(rootName "${ROOT}" NAME)

# The place in `folders` of the folder holding `path` (relative to ROOT), -1 when none does.
function(layer_of path folders result)
  set(place 0)
  foreach(folder IN LISTS folders)
    string(FIND "${path}" "${folder}/" at)
    if(at EQUAL 0)
      set(${result} ${place} PARENT_SCOPE)
      return()
    endif()
    math(EXPR place "${place} + 1")
  endforeach()
  set(${result} -1 PARENT_SCOPE)
endfunction()

# The file under ROOT that `include` names from `file`: rooted at ROOT, else beside `file`.
function(included_file file include result)
  if(EXISTS "${ROOT}/${include}" AND NOT IS_DIRECTORY "${ROOT}/${include}")
    cmake_path(SET found NORMALIZE "${include}")
  else()
    get_filename_component(folder "${file}" DIRECTORY)
    if(EXISTS "${ROOT}/${folder}/${include}" AND NOT IS_DIRECTORY "${ROOT}/${folder}/${include}")
      cmake_path(SET found NORMALIZE "${folder}/${include}")
    else()
      set(found "")
    endif()
  endif()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

set(refused 0)
foreach(rule IN LISTS LAYER_RULES)
  set(folders ${LAYERS_${rule}})
  string(REPLACE ";" " < " order "${folders}")
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    list(SORT files)
    foreach(file IN LISTS files)
      layer_of("${file}" "${folders}" own)
      file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" include "${line}")
        included_file("${file}" "${include}" target)
        if(target STREQUAL "")
          continue()
        endif()
        layer_of("${target}" "${folders}" theirs)
        list(GET folders ${own} ownFolder)
        if(theirs EQUAL -1)
          set(why "outside the ${rule} layers")
        elseif(theirs GREATER own)
          list(GET folders ${theirs} theirFolder)
          set(why "${theirFolder} is above ${ownFolder}")
        else()
          continue()
        endif()
        message(NOTICE "${rootName}/${file}: #include \"${include}\" refused by the ${rule} "
                       "layers: ${why} (lowest first: ${order})")
        math(EXPR refused "${refused} + 1")
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(refused GREATER 0)
  message(FATAL_ERROR "${refused} include(s) run up a layer: a file includes only its own "
                      "layer and those below")
endif()
