// The device categories the listing shows, as Settings configures them.

import type { DeviceConfig } from "@/data/records";
import { Card, CardContent, CardDescription, CardFooter, CardHeader, CardTitle } from "@/ui/card";

export function CafeCategoriesCard({ configs }: { configs: readonly DeviceConfig[] }) {
  const categoryTiles = (() => {
    const tiles: Array<{ category: string; count: number }> = [];
    for (const config of configs) {
      const category = String(config.category ?? "").trim();
      if (!category || tiles.some((t) => t.category === category)) continue;
      tiles.push({ category, count: Number(config.count) || (config.seats?.length ?? 0) });
    }
    return tiles;
  })();
  return (
    <Card>
      <CardHeader>
        <CardTitle>Cafe Categories</CardTitle>
        <CardDescription>
          These categories are automatically taken from Settings → Device Configuration.
        </CardDescription>
      </CardHeader>
      <CardContent>
        {categoryTiles.length === 0 ? (
          <p className="text-sm text-muted-foreground">
            No device categories configured yet. Add devices in Settings and they will appear here
            automatically.
          </p>
        ) : (
          <div className="grid grid-cols-2 gap-2 md:grid-cols-4">
            {categoryTiles.map(({ category, count }) => (
              <div
                key={category}
                className="rounded-md border p-3"
                data-testid={`tile-category-${category}`}
              >
                <div className="font-medium">{category}</div>
                <div className="text-xs text-muted-foreground">
                  {count === 0
                    ? "Configured in Settings"
                    : `${count} ${count === 1 ? "device" : "devices"} configured`}
                </div>
              </div>
            ))}
          </div>
        )}
      </CardContent>
      <CardFooter className="text-xs text-muted-foreground">
        Tagline and description save automatically when you stop typing or leave the field. Changing
        the café name still requires admin verification.
      </CardFooter>
    </Card>
  );
}
