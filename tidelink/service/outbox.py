"""Mail is written to a folder instead of being sent: one text file per message, readable by the
service's owner only (the codes in it open accounts)."""
import os
import re
import threading
import time

from .store import private_folder


class Outbox:
    def __init__(self, folder: str):
        self.folder = folder
        private_folder(folder)
        self._lock = threading.Lock()
        self._count = 0

    def send(self, to: str, subject: str, body: str, code: str = "") -> str:
        with self._lock:
            self._count += 1
            count = self._count
        safe = re.sub(r"[^A-Za-z0-9@._-]", "_", to)[:80]
        name = f"{time.time_ns()}-{count:05d}-{safe}.txt"
        lines = [f"To: {to}", f"Subject: {subject}"]
        if code:
            lines.append(f"X-Tidelink-Code: {code}")
        text = "\n".join(lines) + "\n\n" + body + "\n"
        path = os.path.join(self.folder, name)
        descriptor = os.open(path + ".part", os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
        os.fchmod(descriptor, 0o600)  # whatever the umask
        with open(descriptor, "w", encoding="utf-8") as out:
            out.write(text)
        os.replace(path + ".part", path)  # readers never see half a message
        return path
