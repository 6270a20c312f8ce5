// Which PostgreSQL locations the client reaches only over TLS with the server's certificate verified.
#include "PgTlsPolicy.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs a connection URI with whether NeedsVerifiedTls must demand a verified server
// certificate: remote names, IPv4, bracketed IPv6, host lists and a host= parameter that overrides
// a loopback authority all do; an explicit sslmode, loopback hosts in any letter case, socket
// directories and an empty host do not.
TEST(TlsLocation, ServersOnOtherMachinesNeedAVerifiedCertificateUnlessTheLocationSaysOtherwise) {
    struct Case {
        const char* uri;
        bool verify;
    };
    // The "u:a@b@" case checks that a password holding '@' still leaves a remote host, and
    // "xsslmode" checks that only a parameter named exactly sslmode counts.
    const Case cases[] = {
        {"postgresql://parcelo_client:pw@db.example:5432/parcelo", true},
        {"postgresql://db.example/parcelo", true},
        {"postgres://u@10.0.0.7/parcelo", true},
        {"postgresql://u:p@[2001:db8::5]:5432/parcelo", true},
        {"postgresql://u@db1.example:5432,db2.example:5432/parcelo", true},
        {"postgresql://u@localhost/parcelo?host=db.example", true},     // host= wins
        {"postgresql://u:p@db.example/parcelo?sslmode=require", false}, // said explicitly
        {"postgresql://u:p@db.example/parcelo?connect_timeout=3&sslmode=disable", false},
        {"postgresql://u:a@b@db.example/parcelo?xsslmode=1", true}, // not the parameter
        {"postgresql://u:p@127.0.0.1:5432/parcelo", false},
        {"postgresql://u@LocalHost/parcelo", false},
        {"postgresql://u@[::1]:5432/parcelo", false},
        {"postgresql://u@/parcelo?host=/var/run/postgresql", false}, // socket folder
        {"postgresql://%2Fvar%2Frun%2Fpostgresql/parcelo", false},
        {"postgresql:///parcelo", false},
    };
    for (const Case& c : cases) {
        // The URI is streamed into the failure message because the loop gives the failing case no
        // other label.
        EXPECT_EQ(NeedsVerifiedTls(c.uri), c.verify) << c.uri;
    }
}

} // namespace
