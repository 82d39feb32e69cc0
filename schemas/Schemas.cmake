# The library's schemas. They are linked, and so registered at load, in this order.
set(KELM_SCHEMAS
  Test/Test
  Location/Location
  Kelmd/KelmdMetricsGeneral
  Vidora/Vidora
  QRV/QRV
)
