#pragma once
// Filled in by its lab.
