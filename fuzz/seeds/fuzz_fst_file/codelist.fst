Cis_055
2
KOD
POPIS
|
2
1|a
2
