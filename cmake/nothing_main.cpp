// The entry point of a program that is only linked, to prove that a layer needs nothing above it. It never runs.
int main() {
    return 0;
}
