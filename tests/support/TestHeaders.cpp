// Only there to carry the precompiled headers of the window tests.
