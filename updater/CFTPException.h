#pragma once

#include <stdexcept>
#include <string>

// A failure on the FTP side: the server could not be reached, refused the login, lacks a file, or the
// connection broke during a transfer. Code() says which (kUnreachable is the one the updater tells the
// user about at login); Message() is a text for the user. A plain value; any thread.
class CFTPException : public std::runtime_error {
public:
    enum Code : int {
        kUnreachable = 1,    // no connection to the server (refused, no such host, connect time-out)
        kLoginRefused = 2,   // the server refused the user or password
        kRemoteFailure = 3,  // the server answered with an error (a missing file, no permission)
        kConnectionLost = 4, // the connection broke or stalled during an operation
        kCancelled = 5,      // the caller's stop flag ended a download
        kNotLoggedIn = 6,    // an operation without an open login session
    };

    CFTPException(int code, const std::string& message) : std::runtime_error(message), m_code(code) {}

    int Code() const { return m_code; }
    std::string Message() const { return what(); }

private:
    int m_code;
};
