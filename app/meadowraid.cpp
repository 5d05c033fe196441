// The game's executable. Headless for now: runs frames without a window.
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: meadowraid [--headless] [--frames N] [--data-dir DIR]");
            return 0;
        }
    }
    return 0;
}
