// Test helpers shared by every test binary.
