# Writes OUTPUT: a C++ source defining `FUNCTION()` in namespace scenes, the list of FILES
# (name and text), so the program and the wasm carry the game's data files in themselves.
# Run as: cmake -DOUTPUT=... -DFUNCTION=... -DFILES=a;b -P EmbedFiles.cmake
set(body "")
foreach(file IN LISTS FILES)
  file(READ "${file}" text)
  string(FIND "${text}" ")data\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} holds the text that ends an embedded file")
  endif()
  get_filename_component(name "${file}" NAME)
  string(APPEND body "        {\"${name}\", R\"data(${text})data\"},\n")
endforeach()
file(WRITE "${OUTPUT}.new"
"// Made at build time from the game's data files.\n"
"#include \"scenes/EmbeddedFiles.h\"\n\n"
"namespace scenes {\n\n"
"const std::vector<EmbeddedFile>& ${FUNCTION}() {\n"
"    static const std::vector<EmbeddedFile> files{\n"
"${body}"
"    };\n"
"    return files;\n"
"}\n\n"
"}  // namespace scenes\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
