#!/usr/bin/python3
"""An SMTP peer for the tests of the mail client.

    smtp_peer.py FOLDER tls CERT KEY USER PASSWORD
    smtp_peer.py FOLDER plain

"tls" offers STARTTLS and requires it before AUTH, and AUTH before MAIL.
"plain" offers no STARTTLS and would take any login and any message over the
bare connection, so a client that falls back to plain text is seen doing it.

Every command the peer is given is written to FOLDER/events.log as it comes
(CONNECT, EHLO, STARTTLS, AUTH, MAIL, RCPT, DATA). Each message received
goes to FOLDER/message-N/: raw.eml as it arrived, envelope.json with the
envelope and the message as Python's own mail parser reads it (headers,
decoded subject and text), and each attachment as attachment-I. The port
listened on is printed on the first line of the standard output.
"""

import asyncio
import email
import email.policy
import json
import logging
import os
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

folder = sys.argv[1]
mode = sys.argv[2]
counter = {"messages": 0}


def note(event):
    with open(os.path.join(folder, "events.log"), "a") as log:
        log.write(event + "\n")


class Recorder:
    async def handle_DATA(self, server, session, envelope):
        counter["messages"] += 1
        target = os.path.join(folder, "message-%d" % counter["messages"])
        os.makedirs(target)
        raw = envelope.original_content
        with open(os.path.join(target, "raw.eml"), "wb") as f:
            f.write(raw)
        parsed = email.message_from_bytes(raw, policy=email.policy.default)
        text = ""
        attachments = []
        for part in parsed.walk():
            if part.is_multipart():
                continue
            if part.get_content_disposition() == "attachment":
                name = "attachment-%d" % (len(attachments) + 1)
                with open(os.path.join(target, name), "wb") as f:
                    f.write(part.get_payload(decode=True))
                attachments.append({"fileName": part.get_filename(), "file": name,
                                    "contentType": part.get_content_type()})
            elif part.get_content_type() == "text/plain":
                text += part.get_content()
        record = {
            "mailFrom": envelope.mail_from,
            "rcptTo": envelope.rcpt_tos,
            "login": session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else "",
            "headerNames": [k.lower() for k in parsed.keys()],
            "subject": str(parsed["subject"]),
            "to": str(parsed["to"]),
            "contentType": parsed.get_content_type(),
            "text": text,
            "attachments": attachments,
        }
        with open(os.path.join(target, "envelope.json"), "w") as f:
            json.dump(record, f, ensure_ascii=False)
        return "250 OK"


class RecordingSMTP(SMTP):
    def connection_made(self, transport):
        if self._original_transport is None:
            note("CONNECT")
        super().connection_made(transport)

    async def smtp_EHLO(self, arg):
        note("EHLO")
        return await super().smtp_EHLO(arg)

    async def smtp_STARTTLS(self, arg):
        note("STARTTLS")
        return await super().smtp_STARTTLS(arg)

    async def smtp_AUTH(self, arg):
        note("AUTH")
        return await super().smtp_AUTH(arg)

    async def smtp_MAIL(self, arg):
        note("MAIL")
        return await super().smtp_MAIL(arg)

    async def smtp_RCPT(self, arg):
        note("RCPT")
        return await super().smtp_RCPT(arg)

    async def smtp_DATA(self, arg):
        note("DATA")
        return await super().smtp_DATA(arg)


def main():
    warnings.simplefilter("ignore", DeprecationWarning)
    # Refused handshakes are what several tests are about: no tracebacks.
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    open(os.path.join(folder, "events.log"), "w").close()
    if mode == "tls":
        cert, key, user, password = sys.argv[3:7]
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(cert, key)

        def check(server, session, envelope, mechanism, auth_data):
            good = isinstance(auth_data, LoginPassword) and \
                auth_data.login == user.encode() and auth_data.password == password.encode()
            return AuthResult(success=good, handled=False, auth_data=auth_data if good else None)

        def factory():
            return RecordingSMTP(Recorder(), tls_context=context, require_starttls=True,
                                 auth_required=True, auth_require_tls=True, authenticator=check)
    else:
        def factory():
            return RecordingSMTP(Recorder(), auth_required=False, auth_require_tls=False,
                                 authenticator=lambda *a: AuthResult(success=True, handled=False))

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(factory, "127.0.0.1", 0))
    print(server.sockets[0].getsockname()[1], flush=True)
    loop.run_forever()


main()
