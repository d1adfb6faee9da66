#include "zphdupe/zphdupe.h"

int main() { return zphdupe::Main(); }
