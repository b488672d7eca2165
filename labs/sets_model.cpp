#include "sets_model.h"
