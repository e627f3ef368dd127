# Writes FOLDER/sw.js from TEMPLATE with the hash of the page's files, so that a new build's
# service worker differs from the one a player has and replaces its cache.
set(contents "")
foreach(file index.html driftgame.js driftgame.wasm manifest.webmanifest)
  file(SHA256 "${FOLDER}/${file}" hash)
  string(APPEND contents "${hash}")
endforeach()
string(SHA256 DRIFTGAME_PAGE_HASH "${contents}")
string(SUBSTRING "${DRIFTGAME_PAGE_HASH}" 0 16 DRIFTGAME_PAGE_HASH)
configure_file("${TEMPLATE}" "${FOLDER}/sw.js" @ONLY)
