#!/usr/bin/env python3
"""A local HTTPS stand-in for the translation service, for tests only.

Usage: tls_server.py OPENSSL WORKDIR

Makes a test CA and certificates in WORKDIR, listens on 127.0.0.1 and prints
one JSON line with its ports, then serves until killed. WORKDIR/ca.pem is the
CA that the client under test should trust.

Ports:
  main       certificate for 127.0.0.1 from the test CA; behaviour by path:
    /echo/...                 200 {"text": <JSON of the request as received>}
    /reply/STATUS/HEX/...     STATUS with the body whose bytes HEX spells
    /redirect/N/REST          307 to /redirect/N-1/REST, or to /REST at 1
    /downgrade/...            307 to /echo on the plain port, over http
    /hang/...                 reads the request and never answers
    /stall/...                200 head and part of the body, then nothing
    /large/N/...              200 {"text": "hola", "pad": "xx..."}, N bytes long
    /endless/...              200 and a body without end; once the client
                              hangs up, writes the bytes sent to
                              WORKDIR/endless.log
  plain      the same paths over plain http, without TLS
  untrusted  self-signed certificate for 127.0.0.1, not from the test CA
  wrongname  certificate from the test CA for another host name only
  silent     accepts connections and never says a word, not even TLS
  proxy      answers every request 403 and appends its request line to
             WORKDIR/proxy.log
"""

import http.server
import json
import os
import socket
import socketserver
import ssl
import subprocess
import sys
import threading
import time

OPENSSL, WORKDIR = sys.argv[1], sys.argv[2]
FOREVER = 3600
PORTS = {}


def path(name):
    return os.path.join(WORKDIR, name)


def openssl(*args):
    subprocess.run([OPENSSL, *args], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def new_key(name):
    openssl("genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256",
            "-out", path(name + ".key"))


def make_certificates():
    new_key("ca")
    openssl("req", "-x509", "-new", "-key", path("ca.key"), "-subj", "/CN=Tolvane Test CA",
            "-days", "2", "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign", "-out", path("ca.pem"))
    for name, alt in (("main", "IP:127.0.0.1"), ("wrongname", "DNS:elsewhere.example")):
        new_key(name)
        openssl("req", "-new", "-key", path(name + ".key"), "-subj", "/CN=" + name,
                "-out", path(name + ".csr"))
        with open(path(name + ".ext"), "w") as f:
            f.write("subjectAltName=%s\nbasicConstraints=CA:FALSE\n"
                    "extendedKeyUsage=serverAuth\n" % alt)
        openssl("x509", "-req", "-in", path(name + ".csr"), "-CA", path("ca.pem"),
                "-CAkey", path("ca.key"), "-CAcreateserial", "-days", "2",
                "-extfile", path(name + ".ext"), "-out", path(name + ".pem"))
    new_key("untrusted")
    openssl("req", "-x509", "-new", "-key", path("untrusted.key"), "-subj", "/CN=127.0.0.1",
            "-days", "2", "-addext", "subjectAltName=IP:127.0.0.1", "-out",
            path("untrusted.pem"))


def tls_context(name):
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(path(name + ".pem"), path(name + ".key"))
    return ctx


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    context = None

    def setup(self):
        # The handshake runs in the connection's own thread, so a client that
        # stalls it cannot hold up the listener.
        if self.context is not None:
            self.request = self.context.wrap_socket(self.request, server_side=True)
        super().setup()

    def log_message(self, *args):
        pass

    def respond(self, status, body, headers=()):
        self.send_response_only(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()

    def read_body(self):
        length = int(self.headers.get("Content-Length", "0"))
        return self.rfile.read(length)

    def handle_any(self):
        body = self.read_body()
        parts = self.path.split("/")
        kind = parts[1] if len(parts) > 1 else ""
        if kind == "echo":
            seen = {
                "method": self.command,
                "path": self.path,
                "version": self.request_version,
                "headers": [[k, v] for k, v in self.headers.items()],
                "body": body.hex(),
            }
            self.respond(200, json.dumps({"text": json.dumps(seen)}).encode())
        elif kind == "reply":
            self.respond(int(parts[2]), bytes.fromhex(parts[3]))
        elif kind == "redirect":
            left = int(parts[2])
            rest = "/".join(parts[3:])
            target = "/redirect/%d/%s" % (left - 1, rest) if left > 1 else "/" + rest
            self.respond(307, b"{}", [("Location", target)])
        elif kind == "downgrade":
            target = "http://127.0.0.1:%d/echo" % PORTS["plain"]
            self.respond(307, b"{}", [("Location", target)])
        elif kind == "hang":
            time.sleep(FOREVER)
        elif kind == "stall":
            self.send_response_only(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.write(b'{"text":"par')
            self.wfile.flush()
            time.sleep(FOREVER)
        elif kind == "large":
            head, tail = b'{"text":"hola","pad":"', b'"}'
            self.respond(200, head + b"x" * (int(parts[2]) - len(head) - len(tail)) + tail)
        elif kind == "endless":
            self.endless()
        else:
            self.respond(404, b"{}")

    def endless(self):
        self.send_response_only(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        sent = 0
        chunk = b"x" * 65536
        try:
            self.wfile.write(b'{"text":"hola","pad":"')
            while True:
                self.wfile.write(chunk)
                sent += len(chunk)
        except OSError:
            with open(path("endless.log"), "w") as f:
                f.write(str(sent))

    do_POST = handle_any
    do_GET = handle_any


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def serve(name):
    context = None if name == "plain" else tls_context(name)
    handler = type(name, (Handler,), {"context": context})
    server = Server(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def silent():
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    held = []

    def accept():
        while True:
            held.append(listener.accept()[0])

    threading.Thread(target=accept, daemon=True).start()
    return listener.getsockname()[1]


def proxy():
    log = path("proxy.log")

    class ProxyHandler(http.server.BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def refuse(self):
            with open(log, "a") as f:
                f.write(self.requestline + "\n")
            self.send_error(403)

        do_CONNECT = do_POST = do_GET = refuse

    server = Server(("127.0.0.1", 0), ProxyHandler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def main():
    make_certificates()
    for name in ("main", "plain", "untrusted", "wrongname"):
        PORTS[name] = serve(name)
    PORTS["silent"] = silent()
    PORTS["proxy"] = proxy()
    print(json.dumps(PORTS), flush=True)
    while True:
        time.sleep(FOREVER)


if __name__ == "__main__":
    main()
