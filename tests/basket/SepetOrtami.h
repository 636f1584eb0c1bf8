#pragma once
// Shared fixtures of the basket tests live here.
