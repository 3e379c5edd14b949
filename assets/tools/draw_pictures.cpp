// Zandor: draws the built-in pictures from code (placeholder while the art is drawn).
int main() { return 0; }
