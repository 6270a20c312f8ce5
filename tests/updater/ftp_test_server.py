#!/usr/bin/python3
"""FTP server for the updater's tests and benchmarks.

Serves one folder, read-only, to one user on 127.0.0.1 at a free port, which it writes to --port-file once
it listens. Stops by itself after --lifetime seconds or as soon as the process that started it is gone.
--die-after-bytes ends the whole server abruptly once one data transfer has sent that many bytes, as a
server that crashes in the middle of a download. --sent-log gets one line per file sent completely.
--no-mlsd makes the server answer MLSD as an unknown command; --refuse NAME answers 550 to fetching
that file (repeatable).
"""
import argparse
import logging
import os
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--lifetime", type=float, default=300)
    parser.add_argument("--die-after-bytes", type=int, default=0)
    parser.add_argument("--sent-log", default="")
    parser.add_argument("--no-mlsd", action="store_true")
    parser.add_argument("--refuse", action="append", default=[])
    args = parser.parse_args()
    logging.basicConfig(level=logging.DEBUG if os.environ.get("PARCELO_FTPD_TRACE") else logging.ERROR)

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elr")

    class Handler(FTPHandler):
        def on_file_sent(self, file):
            if args.sent_log:
                with open(args.sent_log, "a", encoding="utf-8", errors="surrogateescape") as log:
                    log.write(os.path.basename(file) + "\n")

        def ftp_RETR(self, file):
            if os.path.basename(file) in args.refuse:
                self.respond("550 Not available.")
                return
            return super().ftp_RETR(file)

    if args.no_mlsd:
        Handler.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k != "MLSD"}
    Handler.authorizer = authorizer
    Handler.banner = "test server ready"
    if args.die_after_bytes > 0:
        class DyingDTPHandler(DTPHandler):
            def send(self, data):
                sent = super().send(data)
                if self.tot_bytes_sent >= args.die_after_bytes:
                    os._exit(3)
                return sent

        Handler.dtp_handler = DyingDTPHandler
        Handler.use_sendfile = False

    server = FTPServer(("127.0.0.1", 0), Handler)
    port = server.socket.getsockname()[1]
    with open(args.port_file + ".tmp", "w") as out:
        out.write(str(port))
    os.rename(args.port_file + ".tmp", args.port_file)

    parent = os.getppid()
    deadline = time.monotonic() + args.lifetime

    def watchdog():
        if time.monotonic() > deadline or os.getppid() != parent:
            os._exit(0)

    server.ioloop.call_every(0.2, watchdog)
    # No fixed poll time-out: the loop then wakes for scheduled calls as soon as they are due.
    server.serve_forever(timeout=None, blocking=True, handle_exit=True)


if __name__ == "__main__":
    main()
