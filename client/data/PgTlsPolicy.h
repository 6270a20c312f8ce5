#pragma once

#include <string_view>

// True when a postgresql:// location reaches a server on another machine and says nothing of TLS: the
// client then insists on TLS with the server's certificate verified against its name (verify-full). A
// location that names sslmode itself, or a server on this machine (localhost, 127.x, ::1, a socket
// folder), is taken as it stands. Pure function: any thread.
bool NeedsVerifiedTls(std::string_view uri);
