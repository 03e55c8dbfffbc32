// Fontconfig keeps its font patterns for the life of the process behind offsets rather than
// pointers, which the leak checker of sanitizer builds cannot follow; they are not leaks. The
// window tests start GTK, whose desktop-bus and GLib type registrations live as long as the
// process too.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libgtk-3.so\n"
           "leak:libgdk-3.so\n";
}
