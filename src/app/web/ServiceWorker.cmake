# Writes FOLDER/sw.js from TEMPLATE with the files a player's browser keeps and a cache named
# after the hash of them all and of the worker's own code, so that a build that changes any of
# them brings a new worker, which replaces the cache the player has.
# The page itself is kept as the folder's address ('./').
set(files driftgame.js driftgame.wasm manifest.webmanifest
          icon-180.png icon-192.png icon-512.png icon-maskable-512.png)
set(contents "")
foreach(file "${TEMPLATE}" "${FOLDER}/index.html" ${files})
  if(NOT IS_ABSOLUTE "${file}")
    set(file "${FOLDER}/${file}")
  endif()
  file(SHA256 "${file}" hash)
  string(APPEND contents "${hash}")
endforeach()
string(SHA256 DRIFTGAME_PAGE_HASH "${contents}")
string(SUBSTRING "${DRIFTGAME_PAGE_HASH}" 0 16 DRIFTGAME_PAGE_HASH)
list(JOIN files "', '" DRIFTGAME_PAGE_FILES)
configure_file("${TEMPLATE}" "${FOLDER}/sw.js" @ONLY)
