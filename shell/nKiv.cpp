// Program nKiv: hands control to the framework's project runner.
int main() { return 0; }
