// quorbel-demo: plays one match headless through the scripted driver and tells how it went.
#include <iostream>
#include <string>

#include "app/HeadlessDemo.h"
#include "platform/core/DataFolder.h"

// Any argument ends the program: each path through the loop body returns, so only the first
// argument is looked at, and the match is played only when there is none. The exit code is then
// whatever playHeadlessDemo returns.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << "usage: quorbel-demo\n\nPlays one Quorbel match headless and tells its course and result.\n";
            return 0;
        }
        if (a == "--version") {
            std::cout << "quorbel-demo (" << QB_PRODUCT_NAME << ") " << QB_VERSION << "\n";
            return 0;
        }
        std::cerr << "quorbel-demo: unknown argument '" << a << "'\nusage: quorbel-demo (--help for more)\n";
        return 2;
    }
    return qb::playHeadlessDemo(std::cout, qb::shippedDataFolder());
}
