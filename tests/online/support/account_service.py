#!/usr/bin/env python3
"""A stand-in of the online account service for the tests: HTTPS on
127.0.0.1 with a port of the system's choosing, written to a file once the
server listens. Each request is appended to requests.jsonl in the working
folder (path and body); the reply comes from routes.json there, read anew for
every request:

  {"/path": {"status": 200, "body": "text" | "body_file": "/file",
             "headers": [["Name", "value"], ...],
             "length": "auto" | "none" | 1234,
             "redirect": "/other", "hold": true},
   "/path#body": {...}}

A key "path#body" answers only the request with that very body.

"length" "none" sends no Content-Length and ends the body by closing the
connection; a number larger than the body gives a cut-short transfer.
"hold" waits (bounded) for the file "release" before the body is sent.
"pace" sends the body that many bytes a second. "flood": a body of that
many bytes (its length announced unless "length" says otherwise), made as it
is sent; the count sent is written to "flood_sent".
"""
import json
import os
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

folder, cert, key, port_file = sys.argv[1:5]
lock = threading.Lock()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.answer(b"")

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        self.answer(self.rfile.read(length))

    def answer(self, body):
        with lock:
            with open(os.path.join(folder, "requests.jsonl"), "a") as log:
                log.write(json.dumps({"path": self.path,
                                      "body": body.decode("latin-1")}) + "\n")
        try:
            with open(os.path.join(folder, "routes.json")) as f:
                routes = json.load(f)
        except (OSError, ValueError):
            routes = {}
        # A reply for the path and this very body comes before the path's own.
        route = routes.get(self.path + "#" + body.decode("latin-1"),
                           routes.get(self.path, {"status": 404, "body": "not here"}))
        if "redirect" in route:
            page = b"moved elsewhere, with a length of its own"
            self.send_response(302)
            self.send_header("Location", route["redirect"])
            self.send_header("Content-Length", str(len(page)))
            self.end_headers()
            self.wfile.write(page)
            return
        if "body_file" in route:
            with open(route["body_file"], "rb") as f:
                content = f.read()
        else:
            content = route.get("body", "").encode("utf-8")
        self.send_response_only(route.get("status", 200))
        for name, value in route.get("headers", []):
            self.send_header(name, value)
        length = route.get("length", "auto")
        flood = int(route.get("flood", 0))
        if flood and length == "auto":
            length = flood
        if length == "auto":
            self.send_header("Content-Length", str(len(content)))
        elif length != "none":
            self.send_header("Content-Length", str(length))
        self.send_header("Connection", "close")
        self.end_headers()
        if route.get("hold"):
            self.wfile.write(content[:1])
            self.wfile.flush()
            release = os.path.join(folder, "release")
            for _ in range(600):
                if os.path.exists(release):
                    break
                time.sleep(0.05)
            content = content[1:]
        if flood:
            self.send_flood(flood)
            return
        pace = int(route.get("pace", 0))
        try:
            if pace:
                for at in range(0, len(content), pace):
                    self.wfile.write(content[at:at + pace])
                    self.wfile.flush()
                    time.sleep(1)
            else:
                self.wfile.write(content)
        except OSError:
            pass

    def send_flood(self, total):
        chunk = b"x" * 65536
        sent = 0
        try:
            while sent < total:
                self.wfile.write(chunk[:min(len(chunk), total - sent)])
                sent += min(len(chunk), total - sent)
        except OSError:
            pass
        with open(os.path.join(folder, "flood_sent"), "w") as f:
            f.write(str(sent))


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(port_file + ".part", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(port_file + ".part", port_file)
server.serve_forever()
