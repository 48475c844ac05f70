Cis_055
2
KOD
POPIS
|
4
638889|Horn¡ BeŸva
626741|Doln¡ BeŸva
732362|Prostıedn¡ BeŸva
741892|Ro§nov pod RadhoçtØm
