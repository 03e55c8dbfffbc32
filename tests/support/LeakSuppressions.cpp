// Fontconfig keeps its font patterns for the life of the process behind offsets rather than
// pointers, which the leak checker of sanitizer builds cannot follow; they are not leaks.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
