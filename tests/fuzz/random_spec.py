# A small random specification for scanner fuzzing: definitions with brackets,
# ranges, high bytes, escapes, references, groups and postfix operators; rules
# that name them or spell short literals, each returning a value.
# Usage: random_spec.py SEED > spec.l
import random, sys
r = random.Random(int(sys.argv[1]))
chars = [chr(c) for c in range(33,127) if chr(c) not in '{}[]()|*+?\\-'] + ['\\n', '\\t', '\\ ', '\\(', '\\*', '\\\\']
hi = [bytes([c]).decode('latin1') for c in (0x80, 0xa0, 0xfe, 0xff, 0x01, 0x1f)]
def member():
    x = r.random()
    if x < 0.1: return r.choice(hi)
    if x < 0.2: return r.choice(['\\n','\\t','\\r',' ','\\]','\\-'])
    return r.choice('abcxyzAZ09_. ;')
def bracket():
    s = '['
    for _ in range(r.randint(1,4)):
        s += member()
        if r.random() < 0.4: s += '-' + r.choice('cfzZ9~')
    return s + ']'
names = []; classes = set()
def item():
    x = r.random()
    if x < 0.3: return bracket()
    if x < 0.5 and names: return '{' + r.choice(names) + '}'
    if x < 0.6: return r.choice(hi)
    return r.choice(chars)
def expr():
    s = ''
    for _ in range(r.randint(1,5)):
        if r.random() < 0.2: s += '(' + ''.join(item() for _ in range(r.randint(1,3))) + ')'
        else: s += item()
        if r.random() < 0.35: s += r.choice('*+?')
        if r.random() < 0.1: s += '|'
    return s
L = ['%%']
for i in range(r.randint(1,8)):
    n = 'd%d' % i
    L.append(n + ' ' + (bracket() if r.random() < 0.3 else expr()))
    names.append(n)
L.append('%%')
for i in range(r.randint(1,10)):
    if r.random() < 0.6: L.append('{%s} return "R%d";' % (r.choice(names), i))
    else: L.append(''.join(r.choice('abIFif=<>+-;') for _ in range(r.randint(1,4))) + ' return "L%d";' % i)
L.append('%%')
sys.stdout.buffer.write(('\n'.join(L) + '\n').encode('latin1'))
