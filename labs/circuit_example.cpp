#include "circuit_example.h"
