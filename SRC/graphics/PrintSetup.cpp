// Start-up and shutdown of the printers (see PrintSetup.h).
#include "graphics/PrintSetup.h"

#include "printing/PrintPreview.h"
#include "printing/PrinterSettings.h"

// Sets up defaults for the text and graphics printers and the preview, and frees the preview,
// documents, blocks and model print files again.
void InitPrinters() {
  TextPrinter().InitDefaults();
  GraphicsPrinter().InitDefaults();
  InitPreview();
}

void FreePrinters() {
  FreePreview();
  TextPrinter().DeleteDocument();
  GraphicsPrinter().DeleteDocument();
  TextPrinter().FreeBlocks();
  GraphicsPrinter().FreeBlocks();
  ForgetModelPrintFiles();
}
