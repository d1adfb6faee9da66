/*
 * Runs zphdupe::Main with the arguments and exits with its result.
 */
#include "zphdupe/zphdupe.h"

int main(int argc, char** argv) { return zphdupe::Main(argc, argv); }
