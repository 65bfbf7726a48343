// Program entry point. The main window does not exist yet: start-up checks
// that the libraries link and ends cleanly.
#include <cstdio>

int main() {
    std::printf("ZevadezOde design-and-cut: no main window yet, nothing to show.\n");
    return 0;
}
