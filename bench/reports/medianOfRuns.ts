// Times an operation the reports benches call: one warm-up call, then the
// median and the worst of `runs` calls, in ms.

export async function medianOfRuns(
  operation: () => Promise<unknown>,
  runs: number,
): Promise<{ median: number; worst: number }> {
  await operation(); // warm-up
  const times: number[] = [];
  for (let i = 0; i < runs; i += 1) {
    const started = performance.now();
    await operation();
    times.push(performance.now() - started);
  }
  times.sort((a, b) => a - b);
  return { median: times[Math.floor(times.length / 2)]!, worst: times[times.length - 1]! };
}
