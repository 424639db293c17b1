// Keeps the game library non-empty while a layer has no sources of its own.
