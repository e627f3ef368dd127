#include "platform/compat/Storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

namespace {

// The page's front end copies the data folder to the browser's storage, one copy at a time.
EM_JS(void, AskPageToStoreFiles, (), {
    if (typeof Module != 'undefined' && Module.filesChanged) {
        Module.filesChanged();
    }
});

}  // namespace

void compat::FilesChanged() {
    AskPageToStoreFiles();
}
#else
void compat::FilesChanged() {}
#endif
