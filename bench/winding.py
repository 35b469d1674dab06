"""The calculator as a python3 script a user might write instead: the same prompts, formula
and transcript. The texts come as arguments: three prompts, result label, unit label, advice."""
import sys

p1, p2, p3, label, unit, first, second, heading, third = sys.argv[1:10]
answers = (word for line in sys.stdin for word in line.split())
print(p1, flush=True)
dv = float(next(answers))
print(p2, flush=True)
dn = float(next(answers))
print(p3, flush=True)
sp = float(next(answers))
ds = (dn - (dn - dv) / 2) * 3.14
kv1 = ((dn - dv) / 2) / sp / 2
res = ds * kv1 / 1000
print(f"\n{label}{res:g}{unit}\n\n{first}\n\n{second}\n\n{heading}\n{third}\n")
