// Stands in for the client in the updater's tests: notes that it ran in the file named by
// PARCELO_STANDIN_LOG, with the folder it was started from.
#include <cstdlib>
#include <fstream>

int main(int, char** argv) {
    const char* log = std::getenv("PARCELO_STANDIN_LOG");
    if (log) {
        std::ofstream(log, std::ios::app) << "started " << argv[0] << "\n";
    }
    return 0;
}
