"""Sliding-window request limits per client and kind of request."""
import collections
import threading
from typing import Callable, Deque, Dict, Hashable, Iterable, Tuple


class RateLimiter:
    def __init__(self, clock: Callable[[], float], window: float = 60.0):
        self.clock = clock
        self.window = window
        self._hits: Dict[Hashable, Deque[float]] = {}
        self._lock = threading.Lock()

    def allow(self, kind: str, client: str, limit: int) -> bool:
        """Counts one request; False when the client already made `limit` of this kind in the window."""
        return self.allow_all([((kind, client), limit)])

    def allow_all(self, budgets: Iterable[Tuple[Hashable, int]]) -> bool:
        """Counts one request against every (key, limit) budget, or against none when one is spent."""
        now = self.clock()
        with self._lock:
            if len(self._hits) > 10000:
                self._forget_idle(now)
            counted = []
            for key, limit in budgets:
                if limit <= 0:
                    continue
                hits = self._hits.setdefault(key, collections.deque())
                while hits and hits[0] <= now - self.window:
                    hits.popleft()
                if len(hits) >= limit:
                    return False
                counted.append(hits)
            for hits in counted:
                hits.append(now)
            return True

    def _forget_idle(self, now: float) -> None:
        for key in [k for k, hits in self._hits.items() if not hits or hits[-1] <= now - self.window]:
            del self._hits[key]
