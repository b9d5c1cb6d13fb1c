"""What the service accepts as a cloud save and as a ledger entry. Each check returns an error text or None."""
import math
from typing import Any, Optional

STATUSES = ("playing", "won", "lost", "ended")
MODES = ("normal", "relaxed")


def _number(value: Any) -> bool:
    return isinstance(value, (int, float)) and not isinstance(value, bool) and math.isfinite(value)


def _whole(value: Any) -> bool:
    return _number(value) and float(value).is_integer()


def save_error(data: Any) -> Optional[str]:
    if not isinstance(data, dict):
        return "A save must be a JSON object."
    if not isinstance(data.get("state"), dict):
        return "A save needs the game state."
    for field in ("day", "wealth", "savedAt"):
        if not _number(data.get(field)):
            return f"A save needs a number as {field}."
    if data.get("mode") not in MODES:
        return "A save's mode must be normal or relaxed."
    if data.get("status") not in STATUSES:
        return "A save's status must be playing, won, lost or ended."
    return None


def score_error(data: Any) -> Optional[str]:
    if not isinstance(data, dict):
        return "A ledger entry must be a JSON object."
    house = data.get("house")
    if not isinstance(house, str) or not house.strip() or len(house) > 40:
        return "A ledger entry needs a house name of 1 to 40 characters."
    if not _number(data.get("wealth")) or data["wealth"] < 0:
        return "A ledger entry's wealth must be a number of at least 0."
    if not _whole(data.get("favour")) or not 0 <= data["favour"] <= 100:
        return "A ledger entry's favour must be a whole number from 0 to 100."
    if data.get("rank") not in (0, 1, 2) or isinstance(data.get("rank"), bool):
        return "A ledger entry's rank must be 0, 1 or 2."
    if not _number(data.get("day")):
        return "A ledger entry needs a number as day."
    if data.get("status") not in STATUSES:
        return "A ledger entry's status must be playing, won, lost or ended."
    return None


COLLECTIONS = {"saves": save_error, "scores": score_error}
