"""A local stand-in for the identity service (POST /identity/) and the object storage (GET
/<bucket>/<key>, path style), answering as the browser needs: with CORS, preflights included. It
checks the signature of every storage read with the secret it handed out."""
import hashlib
import hmac
import http.server
import json
import threading
import time

ACCESS_KEY = "ASIAFAKEACCESSKEY777"
SECRET_KEY = "fakeSecretKey/ABCDEFGHIJKLMNOP+qrstuvwxyz"
SESSION_TOKEN = "FakeSessionToken//xyz+987=="
IDENTITY = "eu-central-1:11111111-2222-3333-4444-555555555555"
REGION = "eu-central-1"


def sign(method, host, path, headers):
    """The authorization header that the request's x-amz headers call for."""
    date = headers["x-amz-date"]
    names = ["host", "x-amz-content-sha256", "x-amz-date", "x-amz-security-token"]
    values = {"host": host, **headers}
    canonical = "\n".join([method, path, "", "".join(f"{n}:{values[n]}\n" for n in names), ";".join(names),
                           headers["x-amz-content-sha256"]])
    scope = f"{date[:8]}/{REGION}/s3/aws4_request"
    to_sign = "\n".join(["AWS4-HMAC-SHA256", date, scope, hashlib.sha256(canonical.encode()).hexdigest()])
    key = ("AWS4" + SECRET_KEY).encode()
    for part in [date[:8], REGION, "s3", "aws4_request"]:
        key = hmac.new(key, part.encode(), hashlib.sha256).digest()
    signature = hmac.new(key, to_sign.encode(), hashlib.sha256).hexdigest()
    return f"AWS4-HMAC-SHA256 Credential={ACCESS_KEY}/{scope}, SignedHeaders={';'.join(names)}, Signature={signature}"


class FakeCloud:
    def __init__(self, stored):
        self.stored = stored  # the object every read answers with
        self.reads = []       # (path, signature matched) of each storage read
        self.identity_calls = 0
        cloud = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def answer(self, status, body=b"", kind="application/json"):
                self.send_response(status)
                self.send_header("Access-Control-Allow-Origin", "*")
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def do_OPTIONS(self):
                self.send_response(204)
                self.send_header("Access-Control-Allow-Origin", "*")
                self.send_header("Access-Control-Allow-Methods", "GET, POST")
                self.send_header("Access-Control-Allow-Headers", self.headers.get("Access-Control-Request-Headers", ""))
                self.end_headers()

            def do_POST(self):
                cloud.identity_calls += 1
                body = json.loads(self.rfile.read(int(self.headers.get("Content-Length", 0))) or b"{}")
                target = self.headers.get("X-Amz-Target", "")
                if target.endswith(".GetId") and body.get("IdentityPoolId"):
                    self.answer(200, json.dumps({"IdentityId": IDENTITY}).encode(), "application/x-amz-json-1.1")
                elif target.endswith(".GetCredentialsForIdentity") and body.get("IdentityId") == IDENTITY:
                    credentials = {"AccessKeyId": ACCESS_KEY, "SecretKey": SECRET_KEY, "SessionToken": SESSION_TOKEN,
                                   "Expiration": int(time.time()) + 3600}
                    self.answer(200, json.dumps({"IdentityId": IDENTITY, "Credentials": credentials}).encode(),
                                "application/x-amz-json-1.1")
                else:
                    self.answer(400, b'{"__type":"BadRequest"}')

            def do_GET(self):
                try:
                    wanted = sign("GET", self.headers["Host"], self.path,
                                  {n: self.headers[n] for n in ["x-amz-content-sha256", "x-amz-date", "x-amz-security-token"]})
                    matched = self.headers.get("Authorization") == wanted
                except (KeyError, TypeError):
                    matched = False
                cloud.reads.append((self.path, matched))
                if matched:
                    self.answer(200, cloud.stored.encode())
                else:
                    self.answer(403, b"<Error><Code>SignatureDoesNotMatch</Code></Error>", "application/xml")

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.endpoint = f"http://127.0.0.1:{self.server.server_address[1]}"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()
