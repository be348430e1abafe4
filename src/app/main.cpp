/*
 * Entry point: runQuillery does all start-up and returns the exit code.
 */
#include "Startup.h"

int main(int argc, char** argv)
{
    return runQuillery(argc, argv);
}
