#pragma once

namespace compat {

/// Whether this is the browser build (emscripten).
#ifdef __EMSCRIPTEN__
inline constexpr bool kBrowser = true;
#else
inline constexpr bool kBrowser = false;
#endif

/// Whether this build can start threads. The browser build is single-threaded: the work
/// that runs on threads natively (the preferences writer, the ad networks' deliveries) runs
/// on the main loop there, through the same hand-over.
inline constexpr bool kThreads = !kBrowser;

}  // namespace compat
