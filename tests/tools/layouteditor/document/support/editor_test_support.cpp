#include "editor_test_support.h"
