#!/usr/bin/python3
"""An HTTP peer for the tests of the post client.

    http_peer.py FOLDER

Every request is recorded before it is answered: FOLDER/request-N.json
(method, path, headers) and FOLDER/request-N.body (the body byte for byte).
The answer depends on the path's first segment:
  /ok...       200 with the body "KABUL ş" (UTF-8)
  /refuse...   500 with the body "HATA"
  /close...    the connection is closed without an answer
  /stall...    no answer for 30 seconds
  /moved...    302 to /ok
The port listened on is printed on the first line of the standard output.
"""

import json
import os
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

folder = sys.argv[1]
lock = threading.Lock()
counter = {"requests": 0}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def record(self, body):
        with lock:
            counter["requests"] += 1
            n = counter["requests"]
        with open(os.path.join(folder, "request-%d.body" % n), "wb") as f:
            f.write(body)
        with open(os.path.join(folder, "request-%d.json" % n), "w") as f:
            json.dump({"method": self.command, "path": self.path,
                       "headers": {k.lower(): v for k, v in self.headers.items()}}, f)

    def answer(self, status, body, extra=None):
        self.send_response(status)
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def handle_any(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length) if length else b""
        self.record(body)
        if self.path.startswith("/refuse"):
            self.answer(500, b"HATA")
        elif self.path.startswith("/close"):
            self.close_connection = True
        elif self.path.startswith("/stall"):
            time.sleep(30)
        elif self.path.startswith("/moved"):
            self.answer(302, b"", {"Location": "/ok"})
        else:
            self.answer(200, "KABUL ş".encode("utf-8"))

    do_POST = handle_any
    do_GET = handle_any


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
