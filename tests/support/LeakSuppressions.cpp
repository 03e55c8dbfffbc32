// Fontconfig keeps its font patterns for the life of the process behind offsets rather than
// pointers, which the leak checker of sanitizer builds cannot follow; they are not leaks.
extern "C" const char* __lsan_default_suppressions()
{
    // GTK's session bus connection and glib's start-up tables live until the process ends.
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n";
}
