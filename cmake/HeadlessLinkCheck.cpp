// Links every object of the headless engine layer into one program with no window or GL
// library: a headless file that calls into the desktop backend fails this link.
int main() {
    return 0;
}
