// The link check's program: it does nothing; linking it with every object of one library and the
// libraries below shows that the library calls nothing above them.
int main() { return 0; }
