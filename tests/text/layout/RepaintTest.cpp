#include "LayoutFixture.h"
