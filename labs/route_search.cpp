#include "route_search.h"
