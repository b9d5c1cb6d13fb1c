"""The service's settings; every one can be given on the command line."""
from dataclasses import dataclass, field
from typing import Tuple

# The project this game is known by; the game is built with the same default.
DEFAULT_PROJECT = "5a17e9d2c4b8f0163e7a9d20"
DEFAULT_PORT = 8717


@dataclass
class Settings:
    project: str = DEFAULT_PROJECT
    access_ttl: float = 900.0          # seconds an access token lasts
    refresh_ttl: float = 30 * 86400.0  # seconds a refresh token lasts unused
    code_ttl: float = 1800.0           # seconds an emailed one-time code lasts
    challenge_ttl: float = 300.0       # seconds to answer an authenticator challenge
    challenge_attempts: int = 5
    password_min: int = 8
    allow_registration: bool = True
    max_body: int = 2 * 1024 * 1024    # bytes; larger bodies are refused with 413
    rate: int = 600                    # requests per minute and client address
    auth_rate: int = 30                # sign-in and code attempts per minute at one account from one address
    account_rate: int = 60             # sign-in and code attempts per minute at one account from anywhere
    password_cost: int = 17            # log2 of scrypt's N; tests lower it, older hashes are renewed
    refresh_grace: float = 30.0        # seconds a rotated refresh token still serves (a lost answer)
    connections: int = 64              # connections served at once; more get 503
    extra_origins: Tuple[str, ...] = field(default_factory=tuple)
    test_control: bool = False         # the /_control requests tests use to age tokens
    saves_per_account: int = 20
    scores_per_account: int = 5
    leaderboard_size: int = 100
