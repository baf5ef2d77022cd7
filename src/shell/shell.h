#pragma once
// The program's run: entry, application object, banner desktop, hint status line.
