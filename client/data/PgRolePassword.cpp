/*
 * Connects to `serverUri` only so that libpq can compute the verifier with PQencryptPasswordConn.
 * Because the algorithm is named, libpq does not ask the server which one to use. The connection
 * is finished on every path, and any failure leaves the result empty with libpq's message in
 * `error`.
 */
#include "PgRolePassword.h"

#include <libpq-fe.h>

std::string PgScramVerifier(const std::string& serverUri, const std::string& role,
                            const std::string& password, std::string& error) {
    PGconn* conn = PQconnectdb(serverUri.c_str());
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        error = conn ? PQerrorMessage(conn) : "out of memory";
        PQfinish(conn);
        return {};
    }
    std::string verifier;
    if (char* made = PQencryptPasswordConn(conn, password.c_str(), role.c_str(), "scram-sha-256")) {
        verifier = made;
        PQfreemem(made);
    } else {
        error = PQerrorMessage(conn);
    }
    PQfinish(conn);
    return verifier;
}
