#pragma once

#include <string>

// The SCRAM-SHA-256 verifier of a role's password, computed here so that the password itself never
// travels to the server or into its statement log (as psql's \password does). `serverUri` is a
// postgresql:// location whose server is asked nothing but the connection. Empty with a reason in
// `error` on failure.
// Thread use: any thread.
std::string PgScramVerifier(const std::string& serverUri, const std::string& role,
                            const std::string& password, std::string& error);
