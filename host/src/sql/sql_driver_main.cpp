// Test driver for the SQL bridge (skeleton; protocol to follow).
int main() { return 0; }
