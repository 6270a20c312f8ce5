#pragma once

// The program: runs the updater's dialog modally for the updater's own folder and ends with it.
// Threads: user-interface thread.
class CParceloUpdaterApp {
public:
    int Run();
};
