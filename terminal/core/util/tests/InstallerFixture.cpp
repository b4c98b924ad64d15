// A stand-in update installer for the installer trust tests: does nothing.
int main()
{
    return 0;
}
