// Placeholder until the engine's start sequence lands.
int main() { return 0; }
