#pragma once
// Where this build's trees lie: the shipped content, the test data and the plug-ins built with the engine.
// Every file of the engine, the game and the tests sees this header first (the build includes it), so
// none of them holds a path of its own checkout: they compile the same in any clone, and the compiler
// cache hands one clone's objects to another. The paths themselves are compiled into one generated file.

namespace platform::build {

// <source>/assets
const char* contentRoot();
// <source>/tests/data
const char* testData();
// <build>/plugins
const char* pluginBuildDir();

}  // namespace platform::build

#define MEADOWRAID_CONTENT_ROOT (::platform::build::contentRoot())
#define MEADOWRAID_TEST_DATA (::platform::build::testData())
#define MEADOWRAID_PLUGIN_BUILD_DIR (::platform::build::pluginBuildDir())
