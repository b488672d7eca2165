#include "quiz_rounds.h"
