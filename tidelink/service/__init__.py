"""A small stand-in for the Tidelink game service, run on loopback for local play and tests."""
